#pragma once
// The game's one kind of object: a whole-pixel size centred on a double-precision position,
// with a velocity, an acceleration and step sizes. The three kinds differ only in drawing.
// A sprite has no lock; the board that owns it says who may touch it when.

#include "platform/base/types.h"

class CDC;

class CSprite
{
public:
    CSprite();
    virtual ~CSprite() = default;

    virtual BOOL Overlaps(const CSprite* pOther) const;
    // Defined in render/: a bitmap resource stretched over GetRect(), and an image put through
    // a mask at GetRect(), unscaled.
    virtual void DrawBitmap(CDC* pDC, UINT nIDResource) const;
    virtual void DrawMaskedBitmap(CDC* pDC, UINT nIDImage, UINT nIDMask) const;
    virtual RECT GetRect() const;
    virtual POINT GetCenter() const;
    virtual double GetX() const;
    virtual double GetY() const;
    virtual double GetTop() const;
    virtual double GetBottom() const;
    virtual double GetLeft() const;
    virtual double GetRight() const;
    virtual void SetPosition(double x, double y);
    virtual void SetPosition(int x, int y);
    virtual void SetX(double x);
    virtual void SetY(double y);
    virtual void Offset(double dx, double dy);
    virtual void StepLeft();
    virtual void StepRight();
    virtual void StepUp();
    virtual void StepDown();
    virtual void StepBoth();
    virtual void Advance();
    virtual int GetWidth() const;
    virtual void SetWidth(int nWidth);
    virtual int GetHeight() const;
    virtual void SetHeight(int nHeight);

    void SetSize(int nWidth, int nHeight);
    double DistanceTo(const CSprite* pOther) const;

private:
    void Init();

protected:
    double m_dX;
    double m_dY;
    int m_nWidth;
    int m_nHeight;

public:
    // The board launches and bounces the ball by writing these directly.
    double m_dVX;
    double m_dVY;

protected:
    double m_dAX;
    double m_dAY;
    double m_dStepX;
    double m_dStepY;
};

class CBall : public CSprite
{
public:
    void Draw(CDC* pDC) const; // defined in render/
};

class CTarget : public CSprite
{
public:
    void Draw(CDC* pDC) const; // defined in render/
};

class CRipple : public CSprite
{
public:
    void Draw(CDC* pDC) const; // defined in render/
    void Grow();
};
