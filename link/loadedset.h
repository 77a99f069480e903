#pragma once
// Showing an opened parameter file as if the controller had sent it: the
// file's words are decoded into the same fields the newer dialect's receiver
// fills, so the ribbon refresh shows the file's settings. The controller
// set's working values are not touched: the parameter dialog compares the
// file with what the controller reported, never with the file itself. The
// next frames from a connected controller overwrite the fields again.
//
// Beside the receiver's rules: gear and work state in Chinese; no alarm list
// (status text, fault, park state and quiet count stay), output currents,
// word 6's low byte, word 108 and the battery temperatures stay as they are;
// fixed inductances; word 159 whole and word 200 unsigned; the recorder gets
// only line current, phase current, line voltage, Vd and Vq, at its current
// position, which does not move. The controller's firmware checksums stay the
// connected controller's: the updater decides from them what it may skip. So
// do its family code and the controller set's model codes, and everything the
// controller reported (CControllerState::ReportedValue): the commands send
// with those, so a file is shown but never sent as the controller's.
class CControllerState;
class CPara;

void ShowLoadedParaSet(CControllerState& state, const CPara& doc);
