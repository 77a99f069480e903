// The id-iq diagram of the not-connected page: the motor's current plane
// (d-axis current to the right, q-axis current upward) with the current-limit
// circles, the voltage-limit ellipses of seven speeds, the maximum-torque-
// per-ampere trajectory and seven constant-torque curves, computed from the
// motor constants the view holds.
#include <cmath>
#include <vector>

#include "app/kestroview.h"
#include "app/screentext.h"
#include "link/para.h"

namespace {

using namespace screen;

constexpr double kOriginX = 500;
constexpr double kOriginY = 250;
// Radii of the three current-limit circles, in pixels: working values of the
// document set.
constexpr int kCircleRadiusItems[] = {32, 34, 36};
constexpr double kBlueSpeeds[] = {1000, 2000, 3000, 4000, 5000};
constexpr double kDarkSpeeds[] = {2500, 5200};
constexpr Rgb kDarkBlue{0, 0, 8};
constexpr double kTorques[] = {35, 30, 25, 20, 15, 10, 7};

double Zoom() {
    return g_ParaDoc.m_fCurveGain;
}

// A current (id, iq) in amperes as a point of the page, in floating point.
struct PlanePoint {
    double x, y;
};
PlanePoint OnPlane(double id, double iq, int top) {
    return {id * Zoom() / 4 + kOriginX, kOriginY - iq * Zoom() / 4 + top};
}

// Joins the points in order. Motor constants the controller sent can make
// points that are not finite (equal inductances, a zero inductance): the
// curve leaves them out and breaks there rather than drawing a line through
// them.
void DrawCurve(ICanvas& dc, const std::vector<PlanePoint>& curve, Rgb pen) {
    std::vector<Point> run;
    run.reserve(curve.size());
    const auto flush = [&] {
        if (run.size() >= 2)
            dc.Polyline(run, pen);
        run.clear();
    };
    for (const PlanePoint& p : curve) {
        if (!IsDrawable(p.x, p.y)) {
            flush();
            continue;
        }
        run.push_back({PixelOf(p.x), PixelOf(p.y)});
    }
    flush();
}

}  // namespace

void CKestroView::DrawIdIqDiagram(ICanvas& dc, int top) {
    for (int i = 0; i <= 20; ++i) dc.Line({50 * i, top}, {50 * i, top + 500}, kGrey);
    for (int j = 0; j <= 10; ++j) dc.Line({0, top + 50 * j}, {1000, top + 50 * j}, kGrey);
    dc.Line({500, top}, {500, top + 500}, kWhite);
    dc.Line({0, top + 250}, {1000, top + 250}, kWhite);

    // The curves stay on the plane the grid shows, its outer lines included:
    // a large zoom or a controller's motor constants can put them anywhere.
    CanvasClip clip(dc, {0, top, 1001, top + 501});
    for (const int item : kCircleRadiusItems)
        DrawCurrentLimitCircle(g_ParaDoc.m_anProdData[item], dc, top);
    for (const double speed : kBlueSpeeds) DrawVoltageLimitEllipse(speed, dc, top, kBlue);
    for (const double speed : kDarkSpeeds) DrawVoltageLimitEllipse(speed, dc, top, kDarkBlue);

    DrawMtpaCurve(dc, top);
    for (const double torque : kTorques) DrawTorqueCurve(torque, dc, top);
}

void CKestroView::DrawCurrentLimitCircle(double radius, ICanvas& dc, int top) {
    // The radius is in pixels already: the circles do not zoom.
    dc.EllipseOutline({PixelOf(kOriginX - radius), PixelOf(top + kOriginY - radius),
                       PixelOf(kOriginX + radius), PixelOf(top + kOriginY + radius)},
                      kGreen);
}

void CKestroView::DrawVoltageLimitEllipse(double speed, ICanvas& dc, int top, Rgb pen) {
    const double omega = speed * 3.14159 / 30;
    const double phaseVoltage = m_ctrl.m_fVoltage / 1.732;
    const double halfHeight = phaseVoltage / omega / m_ctrl.m_dLq / 16 * Zoom();
    const double halfWidth = phaseVoltage / omega / m_ctrl.m_dLd / 16 * Zoom();
    // The centre lies on the d-axis at -flux / Ld amperes.
    const double shift = -m_dFlux / m_ctrl.m_dLd * Zoom() / 4;
    const double left = kOriginX - halfWidth + shift;
    const double right = kOriginX + halfWidth + shift;
    const double upper = top + kOriginY - halfHeight;
    const double lower = top + kOriginY + halfHeight;
    if (!IsDrawable(left, upper) || !IsDrawable(right, lower))
        return;
    dc.EllipseOutline({PixelOf(left), PixelOf(upper), PixelOf(right), PixelOf(lower)}, pen);
}

void CKestroView::DrawMtpaCurve(ICanvas& dc, int top) {
    const double c = m_dFlux / (m_ctrl.m_dLd - m_ctrl.m_dLq) / 2;
    std::vector<PlanePoint> curve;
    curve.reserve(1501);
    curve.push_back({kOriginX, kOriginY + top});
    for (int iq = 0; iq < 1500; ++iq) {
        const double id = -c - std::sqrt(c * c + double(iq) * iq);
        curve.push_back(OnPlane(id, iq, top));
    }
    DrawCurve(dc, curve, kRed);
}

void CKestroView::DrawTorqueCurve(double torque, ICanvas& dc, int top) {
    std::vector<PlanePoint> curve;
    curve.reserve(550);
    for (int id = -500; id < 50; ++id) {
        const double iq =
            torque / (m_nDiagramPolePairs * ((m_ctrl.m_dLd - m_ctrl.m_dLq) * id + m_dFlux));
        curve.push_back(OnPlane(id, iq, top));
    }
    DrawCurve(dc, curve, kRed);
}
