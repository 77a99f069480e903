#include "support/recordingcanvas.h"

void RecordingCanvas::FillRect(const Rect& rect, Rgb colour) {
    calls.push_back(drawn::FillRect{rect, colour});
}
void RecordingCanvas::Line(Point from, Point to, Rgb colour, int width) {
    calls.push_back(drawn::Line{from, to, colour, width});
}
void RecordingCanvas::Polyline(const std::vector<Point>& points, Rgb colour, int width) {
    calls.push_back(drawn::Polyline{points, colour, width});
}
void RecordingCanvas::FillPolygon(const std::vector<Point>& points, Rgb colour) {
    calls.push_back(drawn::FillPolygon{points, colour});
}
void RecordingCanvas::EllipseOutline(const Rect& rect, Rgb colour, int width) {
    calls.push_back(drawn::EllipseOutline{rect, colour, width});
}
void RecordingCanvas::FillEllipse(const Rect& rect, Rgb colour) {
    calls.push_back(drawn::FillEllipse{rect, colour});
}
void RecordingCanvas::Text(const Rect& rect, const std::string& text, const FontSpec& font,
                           Rgb colour, TextAlign align) {
    calls.push_back(drawn::Text{rect, text, font, colour, align});
}
void RecordingCanvas::StretchImage(const std::string& name, const Rect& source, const Rect& dest) {
    calls.push_back(drawn::StretchImage{name, source, dest});
}
std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> out;
    for (const auto& t : All<drawn::Text>()) out.push_back(t.text);
    return out;
}
