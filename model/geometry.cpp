#include "model/geometry.h"

#include "platform/base/int_math.h"

#include <cmath>
#include <cstdint>

double DegToRad(double dDegrees)
{
    return dDegrees * 0.017453292519943295;
}

// The differences are exact (taken in 64 bits), so points far apart cannot overflow an int.
double Distance(int x1, int y1, int x2, int y2)
{
    double dy = static_cast<double>(std::int64_t{y1} - y2);
    double dx = static_cast<double>(std::int64_t{x1} - x2);
    return std::sqrt(std::pow(dy, 2.0) + std::pow(dx, 2.0));
}

void CRotator::SetCenter(int x, int y)
{
    m_center.m_dCenterX = x;
    m_center.m_dCenterY = y;
}

// Adding 0.5 before truncating rounds non-negative results to the nearest pixel.
POINT CRotator::RotatePoint(int x, int y, double dDegrees) const
{
    double a = DegToRad(dDegrees);
    double dx = x - m_center.m_dCenterX;
    double dy = y - m_center.m_dCenterY;
    double dCos = std::cos(a);
    double dSin = std::sin(a);
    int nX = TruncToInt(dCos * dx - dSin * dy + 0.5 + m_center.m_dCenterX);
    int nY = TruncToInt(dCos * dy + dSin * dx + 0.5 + m_center.m_dCenterY);
    return POINT{nX, nY};
}
