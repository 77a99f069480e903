#pragma once
// Command ids of the ribbon controls that core code drives directly (the ids
// of res/ribbon.txt).
constexpr int ID_COMPORT = 32771;            // connection panel "Port": "COM1".."COM63"
constexpr int ID_BAUDRATE = 32772;           // connection panel "Baud"
constexpr int ID_COMMONOFF = 32799;          // connection panel "OnOff": items "On", "Off"
constexpr int ID_SPIN_GAINX = 32815;         // recorder "HOR"
constexpr int ID_SPIN_GAINY = 32816;         // recorder "VOL"
constexpr int ID_COMBO_GATHERSTEP = 32839;   // scope "Step"
constexpr int ID_COMBO_GATHERITEM1 = 32841;  // scope "Yellow"
constexpr int ID_COMBO_GATHERITEM2 = 32842;  // scope "Green"
constexpr int ID_COMBO_GATHERITEM3 = 32843;  // scope "Blue"
constexpr int ID_BUTTON_PASSWORD2 = 33219;   // "login"

constexpr int kOnOffItemOff = 1;
