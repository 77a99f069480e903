// The icons installed for the desktop are the program's own icon, drawn at
// each size: a change to the drawing shows up here until they are made again.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>

#include "wx/programicon.h"

namespace {

// Largest difference of one colour channel over the whole picture.
int LargestDifference(const wxImage& a, const wxImage& b) {
    int largest = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int k = 0; k < a.GetWidth() * a.GetHeight() * 3; ++k)
        largest = std::max(largest, std::abs(p[k] - q[k]));
    return largest;
}

TEST(DesktopIcons, EachSizeIsTheProgramsIcon) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    for (int size : {48, 128, 256}) {
        const std::string path = std::string(KESTRO_SOURCE_DIR) + "/desktop/icons/kestro-" +
                                 std::to_string(size) + ".png";
        wxImage installed;
        ASSERT_TRUE(installed.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
        ASSERT_EQ(installed.GetSize(), wxSize(size, size)) << path;
        const wxImage drawn = ProgramIconBitmap(size).ConvertToImage();
        // Smoothing may round an edge pixel differently; a changed colour or
        // shape differs by far more.
        EXPECT_LE(LargestDifference(installed, drawn), 8) << path;
    }
}

}  // namespace
