#pragma once
// The newer dialect's plain word fields, driven by the parameter word
// catalogue: every catalogue row that is a field of its own (not a piece of
// a wider value, not a rule of its own, not a live word) is decoded here by
// one piece of code, writing through the controller state's table of members
// by name (statetargets.h).
#include <string>
#include <vector>

class CControllerState;

// Decodes every plain field whose decoding block starts at blockAddr, from
// the live word image.
void DecodeCrcPlainFields(CControllerState& state, int blockAddr);

// Catalogue target names of plain rows that name no member the decoder
// knows (a test keeps this empty).
std::vector<std::string> UnresolvedCrcFieldTargets();
