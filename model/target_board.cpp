#include "model/board.h"

#include "model/geometry.h"
#include "model/random_picker.h"
#include "platform/base/int_math.h"
#include "platform/base/rect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace
{

constexpr int kCandidates = 50;
constexpr int kMaxTargets = 5;
constexpr int kTargetSize = 50;
constexpr int kBallSize = 20;
constexpr double kBallSpeed = 10.0;
constexpr double kTurnDegrees = 5.0;

// A bounce off a target at the ball's very centre has no direction: the ball goes back the way
// it came at its bouncing speed, or straight up when it was not moving.
void ReverseAtSpeed(CBall& ball)
{
    double dSpeed = std::hypot(ball.m_dVX, ball.m_dVY);
    if (std::isfinite(dSpeed) && dSpeed > 0.0)
    {
        ball.m_dVX = -ball.m_dVX / dSpeed * kBallSpeed;
        ball.m_dVY = -ball.m_dVY / dSpeed * kBallSpeed;
    }
    else
    {
        ball.m_dVX = 0.0;
        ball.m_dVY = -kBallSpeed;
    }
}

} // namespace

CTargetBoard::~CTargetBoard()
{
    m_ripples.RemoveAll();
}

void CTargetBoard::Setup()
{
    CSingleLock lock(&m_csBoard, TRUE);

    int cx = Midpoint(m_rcView.left, m_rcView.right);
    int h = m_ball.GetHeight();
    m_ball.SetPosition(static_cast<double>(cx), m_rcView.top + h * 0.5);
    m_ball.SetSize(kBallSize, kBallSize);
    m_ball.m_dVY = kBallSpeed;

    m_targets.RemoveAll();
    m_ripples.RemoveAll();

    CRandomPicker xs;
    xs.Pick(SaturatingSub(m_rcView.right, m_rcView.left), kCandidates);
    CRandomPicker ys;
    ys.Pick(SaturatingSub(m_rcView.bottom, m_rcView.top), kCandidates);

    int cy = Midpoint(m_rcView.top, m_rcView.bottom);
    double dRadius = static_cast<double>(std::int64_t{m_rcView.right} - m_rcView.left) * 0.4;

    // A playfield too small for 50 distinct values per axis has fewer candidates.
    int nCandidates = std::min({kCandidates, xs.GetCount(), ys.GetCount()});
    for (int i = 0; i < nCandidates; ++i)
    {
        // Candidates are client coordinates as drawn, not offset by the playfield's corner.
        int x = xs.GetAt(i);
        int y = ys.GetAt(i);
        if (Distance(x, y, cx, cy) < dRadius)
        {
            auto pTarget = std::make_unique<CTarget>();
            pTarget->SetPosition(x, y);
            pTarget->SetSize(kTargetSize, kTargetSize);
            m_targets.Add(pTarget.release());
        }
        if (m_targets.GetCount() >= kMaxTargets)
            break;
    }
}

void CTargetBoard::Step()
{
    CSingleLock lock(&m_csBoard, TRUE);

    m_ball.Advance();

    int n = m_targets.GetCount();
    int i = 0;
    while (i < n)
    {
        CTarget* t = m_targets.GetAt(i);
        if (t == nullptr)
        {
            ++i;
            continue;
        }
        double d = m_ball.DistanceTo(t);
        if ((t->GetWidth() + m_ball.GetWidth()) * 0.5 > d)
        {
            CRipple* r = m_ripples.AddNew();
            POINT ptHit = t->GetCenter();
            r->SetPosition(static_cast<int>(ptHit.x), static_cast<int>(ptHit.y));

            // Straight away from the target's centre, whatever the ball's velocity was.
            double dx = m_ball.GetX() - t->GetX();
            double dy = m_ball.GetY() - t->GetY();
            double len = std::sqrt(dx * dx + dy * dy);
            if (len != 0.0)
            {
                m_ball.m_dVX = dx / len * kBallSpeed;
                m_ball.m_dVY = dy / len * kBallSpeed;
            }
            else
            {
                ReverseAtSpeed(m_ball);
            }

            // The target behind this one moves up to index i and is tested next.
            m_targets.RemoveAt(i);
        }
        else
        {
            ++i;
        }
    }

    int m = m_ripples.GetCount();
    for (int j = 0; j < m; ++j)
    {
        CRipple* r = m_ripples.GetAt(j);
        if (r != nullptr)
            r->Grow();
    }
}

BOOL CTargetBoard::IsCleared()
{
    return m_targets.GetCount() == 0 ? TRUE : FALSE;
}

BOOL CTargetBoard::IsOver()
{
    CSingleLock lock(&m_csBoard, TRUE);
    POINT p = m_ball.GetCenter();
    return PtInRect(&m_rcView, p) ? FALSE : TRUE;
}

void CTargetBoard::Rotate(BOOL bClockwise)
{
    CSingleLock lock(&m_csBoard, TRUE);

    CRotator rotator;
    rotator.SetCenter(Midpoint(m_rcView.left, m_rcView.right),
                      Midpoint(m_rcView.top, m_rcView.bottom));
    double dAngle = bClockwise ? kTurnDegrees : -kTurnDegrees;

    // Fetched under the list's lock, so a target cannot be deleted while it turns.
    int n = m_targets.GetCount();
    for (int i = 0; i < n; ++i)
    {
        m_targets.WithAt(i, [&](CTarget* t) {
            POINT p = t->GetCenter();
            POINT q = rotator.RotatePoint(p.x, p.y, dAngle);
            t->SetPosition(static_cast<int>(q.x), static_cast<int>(q.y));
        });
    }
}
