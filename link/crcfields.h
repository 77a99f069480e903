#pragma once
// The newer dialect's plain word fields, driven by the parameter word
// catalogue: every catalogue row that is a field of its own (not a piece of
// a wider value, not a rule of its own, not a live word) is decoded here by
// one piece of code, writing through the controller state's table of members
// by name (statetargets.h).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/liveimage.h"

class CControllerState;
struct ParaField;

// Decodes every plain field whose decoding block starts at blockAddr, from
// the live word image.
void DecodeCrcPlainFields(CControllerState& state, int blockAddr);

// Decodes every plain field that `take` accepts from `image` (a word image
// that did not come from the line, such as a loaded parameter file's), in
// one pass over all blocks. The controller set's working values are left
// alone: they are only ever what the controller reported.
void DecodePlainFieldsOf(CControllerState& state,
                         const std::array<uint16_t, kLiveImageWords>& image,
                         const std::function<bool(const ParaField&)>& take);

// Catalogue target names of plain rows that name no member the decoder
// knows (a test keeps this empty).
std::vector<std::string> UnresolvedCrcFieldTargets();
