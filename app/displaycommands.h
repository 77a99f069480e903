#pragma once
// The View tab's commands: the screen buttons, the scales and offset of the
// curve screens, the recorder's channel check boxes and the scope capture
// request. They change display state only and send at most one request.
#include <string>

class CKestroView;
class CPara;
class IRibbon;

// Adds the View tab's handlers to the view's command table.
void RegisterDisplayCommands(CKestroView& view);

// Sets the recorder's channel check boxes to the flags of para.
void ShowCurveChecks(IRibbon& ribbon, const CPara& para);

// What the scale and offset spins accept from their text. A refused text
// leaves the setting as it was.
//   scale:  a finite number above 0 (the curves divide by it and step by it);
//   offset: a number whose whole part is 0 or more and small enough that the
//           first sample, a hundred times it, is still a whole number.
bool ParseCurveScale(const std::string& text, float& scale);
bool ParseCurveOffset(const std::string& text, int& firstSample);
// The capture step typed or chosen: its leading whole number, held to
// 1..255 (the frame carries it in one byte, where 0 means nothing).
int ParseGatherStep(const std::string& text);
