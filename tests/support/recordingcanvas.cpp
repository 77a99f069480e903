/*
 * Appends each drawing call to one list as a value of its own type, with a copy of the clip in
 * force at that moment. Nothing is cut to the clip: a shape wholly outside it is recorded too.
 * Setting a clip and measuring a text leave no entry.
 */
#include "support/recordingcanvas.h"

#include "support/textmetrics.h"

void RecordingCanvas::FillRect(const Rect& rect, Rgb colour) {
    calls.push_back(drawn::FillRect{rect, colour, m_clip});
}
void RecordingCanvas::Line(Point from, Point to, Rgb colour, int width) {
    calls.push_back(drawn::Line{from, to, colour, width, m_clip});
}
void RecordingCanvas::Polyline(const std::vector<Point>& points, Rgb colour, int width) {
    calls.push_back(drawn::Polyline{points, colour, width, m_clip});
}
void RecordingCanvas::FillPolygon(const std::vector<Point>& points, Rgb colour) {
    calls.push_back(drawn::FillPolygon{points, colour, m_clip});
}
void RecordingCanvas::EllipseOutline(const Rect& rect, Rgb colour, int width) {
    calls.push_back(drawn::EllipseOutline{rect, colour, width, m_clip});
}
void RecordingCanvas::FillEllipse(const Rect& rect, Rgb colour) {
    calls.push_back(drawn::FillEllipse{rect, colour, m_clip});
}
void RecordingCanvas::Text(const Rect& rect, const std::string& text, const FontSpec& font,
                           Rgb colour, TextAlign align) {
    calls.push_back(drawn::Text{rect, text, font, colour, align, m_clip});
}
void RecordingCanvas::StretchImage(const std::string& name, const Rect& source, const Rect& dest) {
    // Source and destination have the same type, so swapping them would still compile.
    calls.push_back(drawn::StretchImage{name, source, dest, m_clip});
}
TextExtent RecordingCanvas::MeasureText(const std::string& text, const FontSpec& font) {
    return MeasureScreenText(text, font);
}
std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> out;
    // The drawn:: prefix is needed, since plain Text names the member function here.
    for (const auto& t : All<drawn::Text>()) out.push_back(t.text);
    return out;
}
