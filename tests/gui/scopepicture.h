#pragma once
// The scope page in a saved window picture: a capture of six triangle waves,
// each in a band of its own on the page, and the check that every sample of
// every trace lies on the pixel the scope page's scaling puts it at.
#include <string>

#include "app/canvas.h"
#include "sim/scopecapture.h"

// Reads a PNG file; an empty image when it cannot be read.
RgbImage ReadPicture(const std::string& path);

// Six triangle waves of different periods, one per channel, which the scope
// page (zoom 1) draws in six bands 50 pixels apart that do not overlap.
ScopeCapture BandedTriangleCapture();

// Finds the plot's division grid in the picture of the scope page, shown at
// zoom 1, time scale 1 and offset 0, and checks that each trace passes
// through the pixel of each sample it draws, in its own colour. Returns an
// empty text, or what is wrong.
std::string CheckScopeTraces(const RgbImage& picture, const ScopeCapture& capture);
