// MulDiv, with which the dialog layer scales point sizes and dialog units.

#include "platform/base/int_math.h"
#include "platform/gdi/gdi.h"

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    long long num = static_cast<long long>(nNumber) * nNumerator;
    long long den = nDenominator;
    if (den < 0)
    {
        num = -num;
        den = -den;
    }
    const long long q = (num >= 0 ? num + den / 2 : num - den / 2) / den;
    return CheckedToInt(q).value_or(-1);
}
