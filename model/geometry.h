#pragma once
// The board's geometry: angles, distances between whole-pixel points, and turning a point
// about a centre.

#include "platform/base/types.h"

double DegToRad(double dDegrees);
double Distance(int x1, int y1, int x2, int y2);

class CRotator
{
public:
    CRotator() = default;
    virtual ~CRotator() = default;

    void SetCenter(int x, int y);
    // Turns (x, y) by dDegrees about the centre, rounding the result to whole pixels.
    POINT RotatePoint(int x, int y, double dDegrees) const;

private:
    struct CCenter
    {
        virtual ~CCenter() = default;
        double m_dCenterX = 0.0;
        double m_dCenterY = 0.0;
    };
    CCenter m_center;
};
