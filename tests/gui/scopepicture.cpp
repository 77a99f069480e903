#include "gui/scopepicture.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr Rgb kGridGrey{222, 222, 222};

// The plot's grid: 11 lines each way, 64 pixels apart across and 32 down,
// the top-left at (40, 100) of the view.
constexpr int kPlotLeft = 40;
constexpr int kPlotTop = 100;
constexpr int kGridLines = 11;
constexpr int kColumnStep = 64;
constexpr int kRowStep = 32;

// The samples a trace draws at time scale 1: the first at the left edge,
// then one per step until the step whose x passes 680.
constexpr int kSamplesDrawn = 500;

struct ScopeTraceRow {
    const char* name;
    int channel;
    Rgb pen;
    bool centred;  // (v - 1296) * 320 / 2592 above 260, else v * 320 / 2048
};

// In drawing order, at zoom 1.
const ScopeTraceRow kScopeTraces[] = {
    {"black", 3, {0, 0, 0}, false},     {"red", 1, {255, 0, 0}, true},
    {"gold", 4, {252, 199, 21}, false}, {"blue", 2, {0, 0, 255}, false},
    {"green", 5, {0, 255, 0}, true},    {"cyan", 0, {0, 255, 255}, true},
};

int HeightOf(const ScopeTraceRow& trace, int v) {
    const float y = trace.centred ? static_cast<float>(260 - (v - 1296) * 320.0 / 2592)
                                  : static_cast<float>(260 - v * 320.0 / 2048);
    return static_cast<int>(y);
}

int ColumnOf(int i) {
    return i == 0 ? kPlotLeft : static_cast<int>(static_cast<float>(i * 640.0 / 500 + 40.5));
}

Rgb PixelAt(const RgbImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return {1, 2, 3};  // no colour a page draws
    const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

// How many crossings of the grid stand in grey with the plot's top-left at (x, y).
int GridCrossingsAt(const RgbImage& image, int x, int y) {
    int found = 0;
    for (int i = 0; i < kGridLines; ++i)
        for (int j = 0; j < kGridLines; ++j)
            found += PixelAt(image, x + kColumnStep * i, y + kRowStep * j) == kGridGrey;
    return found;
}

std::string Describe(Rgb c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", c.r, c.g, c.b);
    return text;
}

}  // namespace

RgbImage ReadPicture(const std::string& path) {
    RgbImage image;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        image.width = cairo_image_surface_get_width(surface);
        image.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
        for (int y = 0; y < image.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < image.width; ++x) {
                uint8_t* out = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
                out[0] = static_cast<uint8_t>(row[x] >> 16);
                out[1] = static_cast<uint8_t>(row[x] >> 8);
                out[2] = static_cast<uint8_t>(row[x]);
            }
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

ScopeCapture BandedTriangleCapture() {
    // Per channel: the sample at the middle of its band, the swing either
    // way (about 15 pixels) and the period in samples.
    const struct {
        int middle, swing, period;
    } waves[kCaptureChannels] = {
        {365, 120, 60},   // 0, cyan: around y 375
        {1984, 120, 70},  // 1, red: around y 175
        {-96, 96, 80},    // 2, blue: around y 275
        {864, 96, 90},    // 3, black: around y 125
        {224, 96, 100},   // 4, gold: around y 225
        {770, 120, 110},  // 5, green: around y 325
    };
    ScopeCapture capture;
    for (int c = 0; c < kCaptureChannels; ++c) {
        const auto& w = waves[c];
        capture[c].resize(kNewerCaptureLength);
        for (size_t i = 0; i < kNewerCaptureLength; ++i) {
            const int phase = static_cast<int>(i % w.period);
            const int rise = phase < w.period / 2 ? phase : w.period - phase;  // 0 .. period / 2
            capture[c][i] =
                static_cast<int16_t>(w.middle + w.swing * (4 * rise - w.period) / w.period);
        }
    }
    return capture;
}

std::string CheckScopeTraces(const RgbImage& picture, const ScopeCapture& capture) {
    if (picture.width == 0)
        return "the picture could not be read";
    // The grid as the best match of its 121 crossings: a match one division
    // off misses a whole line of them.
    int bestX = -1, bestY = -1, best = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (!(PixelAt(picture, x, y) == kGridGrey))
                continue;
            if (const int found = GridCrossingsAt(picture, x, y); found > best) {
                best = found;
                bestX = x;
                bestY = y;
            }
        }
    constexpr int kCrossingsNeeded = kGridLines * kGridLines - 10;  // traces may cover a few
    if (best < kCrossingsNeeded)
        return "no division grid in the picture (best match " + std::to_string(best) + " of 121)";
    const int originX = bestX - kPlotLeft;
    const int originY = bestY - kPlotTop;

    std::string wrong;
    int misses = 0;
    for (const ScopeTraceRow& trace : kScopeTraces) {
        for (int i = 0; i < kSamplesDrawn; ++i) {
            const int x = ColumnOf(i);
            const int y = HeightOf(trace, capture[trace.channel][i]);
            const Rgb seen = PixelAt(picture, originX + x, originY + y);
            if (seen == trace.pen)
                continue;
            if (++misses <= 5)
                wrong += std::string(trace.name) + " sample " + std::to_string(i) + " at (" +
                         std::to_string(x) + ", " + std::to_string(y) + ") is " + Describe(seen) +
                         "; ";
        }
    }
    if (misses > 0)
        return std::to_string(misses) + " trace pixels off their place: " + wrong;
    return {};
}
