/*
 * Defines the two program-wide CPara sets; g_ParaCtrl holds the controller's parameters.
 */
#include "link/para.h"

CPara g_ParaDoc;
CPara g_ParaCtrl;
