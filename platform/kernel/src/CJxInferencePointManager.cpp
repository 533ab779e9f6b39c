/*
 * Defines three wide-string constants; the layer name and the point name hold the same text.
 */
#include "CJxInferencePointManager.h"

const wchar_t* const CJxInferencePointManager::JX_POINTS_LAYER = L"JX_INFERENCE_POINTS";
const wchar_t* const CJxInferencePointManager::JX_POINTS_XDATA_APP = L"JX_INFERENCE_POINT";
const wchar_t* const CJxInferencePointManager::JX_INFERENCE_POINTS = L"JX_INFERENCE_POINTS";
