// The view's paint: the link start-up gate, the page by connection state and
// screen mode, and the status lines. The screens themselves plug in through
// m_pages.
#include "app/gbktext.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/statuslines.h"
#include "app/textfit.h"
#include "link/para.h"

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kBandColour{220, 223, 241};

// The value table stands on this band at the top of most pages.
constexpr Rect kBand{0, 0, 2000, 75};

// The label and the value font are the same face and size.
const FontSpec kLabelFont{"Arial", 18, 400};

void Run(const std::function<void(ICanvas&)>& hook, ICanvas& dc) {
    if (hook)
        hook(dc);
}

// One line of text in the top-left corner of a rectangle that is as wide as
// the text, counted from x = 0.
void DrawSizedText(ICanvas& dc, int left, int top, int bottom, const std::string& text,
                   Rgb colour) {
    dc.Text({left, top, TextSpanPixels(text), bottom}, text, kLabelFont, colour);
}

}  // namespace

void CKestroView::OnDraw(ICanvas& dc) {
    m_frame.m_pView = this;
    if (m_frame.m_bInitPending && g_ParaDoc.IsSettingsValid()) {
        InitCommunication();
        m_frame.m_bInitPending = 0;
    }

    m_rgbText = kRed;
    const Rect whole{0, 0, dc.Width(), dc.Height()};
    if (!m_frame.m_bCommOn && !m_frame.m_bCanOpen) {
        dc.FillRect(whole, kBlack);
        DrawNoConnection(dc);
        if (m_pages.idIqDiagram)
            m_pages.idIqDiagram(dc, 0);
        return;
    }

    dc.FillRect(whole, kWhite);
    switch (m_nViewMode) {
        case VIEWMODE_SCOPE:
            dc.FillRect(kBand, kBandColour);
            Run(m_pages.scopeGrid, dc);
            Run(m_pages.scopeTraces, dc);
            break;
        case VIEWMODE_RECORDER:
            dc.FillRect(kBand, kBandColour);
            Run(m_pages.curveGrid, dc);
            Run(m_pages.curveTraces, dc);
            break;
        case VIEWMODE_DASHBOARD:
            Run(m_pages.dashboard, dc);
            break;
        case VIEWMODE_TEST:
            break;
        default:  // the status table, also for a mode no screen knows
            dc.FillRect(kBand, kBandColour);
            Run(m_pages.statusFlags, dc);
            break;
    }
    if (m_nViewMode != VIEWMODE_DASHBOARD)
        Run(m_pages.valueTable, dc);
    DrawStatusLine(dc);
}

void CKestroView::InstallScreens() {
    m_pages.dashboard = [this](ICanvas& dc) { DrawDashboard(dc); };
    m_pages.curveGrid = [this](ICanvas& dc) { DrawCurveGrid(dc); };
    m_pages.curveTraces = [this](ICanvas& dc) { DrawCurveTraces(dc); };
    m_pages.statusFlags = [this](ICanvas& dc) { DrawStatusFlags(dc); };
    m_pages.scopeGrid = [this](ICanvas& dc) { DrawScopeGrid(dc); };
    m_pages.scopeTraces = [this](ICanvas& dc) { DrawScopeTraces(dc); };
    m_pages.valueTable = [this](ICanvas& dc) { DrawValueTable(dc); };
    m_pages.idIqDiagram = [this](ICanvas& dc, int top) { DrawIdIqDiagram(dc, top); };
}

void CKestroView::DrawNoConnection(ICanvas& dc) {
    m_rgbText = kGrey;
    DrawSizedText(dc, 10, 350, 370, "Holvesten", m_rgbText);
    DrawSizedText(dc, 10, 50, 70, "Please Open Comm", m_rgbText);
}

void CKestroView::DrawStatusLine(ICanvas& dc) {
    const StatusLines lines = BuildStatusLines(*this);
    for (const StatusLineText* line : {&lines.frame, &lines.productNumber, &lines.status}) {
        DrawFittedText(dc, line->rect, line->text, kLabelFont, line->colour);
        m_rgbText = line->colour;
    }
}
