#pragma once
// Command ids of the ribbon controls that core code drives directly (the ids
// of res/ribbon.txt).
constexpr int ID_COMMONOFF = 32799;         // connection panel "OnOff": items "On", "Off"
constexpr int ID_BUTTON_PASSWORD2 = 33219;  // "login"

constexpr int kOnOffItemOff = 1;
