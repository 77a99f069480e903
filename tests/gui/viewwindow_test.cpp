// The view's window shows each new picture of its page: the parts a tick
// changed reach the screen at once, and a paint the window system asks for
// shows the page as it is.
#include "wx/viewwindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "gui/eventpump.h"

namespace {

class ViewWindowOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(300, 200));
        m_view = new ViewWindow(m_frame);
        // A white page with a block whose colour the test changes.
        m_view->SetPainter([this](ICanvas& dc) { dc.FillRect({20, 20, 60, 50}, block); });
        m_frame->Show();
        ASSERT_TRUE(PumpUntil([&] { return m_view->PaintCount() > 0; }));
    }
    void TearDown() override { m_frame->Destroy(); }

    // What the window shows at (x, y), read back from the screen.
    wxColour OnScreen(int x, int y) {
        wxClientDC screen(m_view);
        wxBitmap copy(1, 1);
        wxMemoryDC into(copy);
        into.Blit(0, 0, 1, 1, &screen, x, y);
        into.SelectObject(wxNullBitmap);
        const wxImage image = copy.ConvertToImage();
        return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    }

    Rgb block{200, 30, 30};
    wxFrame* m_frame = nullptr;
    ViewWindow* m_view = nullptr;
};

TEST_F(ViewWindowOnScreen, AChangedPartReachesTheScreenWithTheTick) {
    ASSERT_TRUE(PumpUntil([&] { return OnScreen(30, 30) == wxColour(200, 30, 30); }));
    block = {30, 30, 200};
    m_view->RepaintChanged();
    // On X11 the change is on the screen when the call returns; elsewhere
    // the window system's repaint brings it.
    if (wxGetDisplayInfo().type != wxDisplayX11)
        PumpUntil([&] { return OnScreen(30, 30) == wxColour(30, 30, 200); });
    EXPECT_EQ(OnScreen(30, 30), wxColour(30, 30, 200));
    EXPECT_EQ(OnScreen(10, 10), *wxWHITE);
    EXPECT_EQ(OnScreen(100, 100), *wxWHITE);
}

TEST_F(ViewWindowOnScreen, ARepaintAskedForShowsThePageAsItIsNow) {
    block = {30, 160, 30};
    m_view->Invalidate();
    EXPECT_TRUE(PumpUntil([&] { return OnScreen(30, 30) == wxColour(30, 160, 30); }));
    EXPECT_EQ(OnScreen(10, 10), *wxWHITE);
}

}  // namespace
