// x86-64 (SSE): tininess is detected after rounding; cvtss2sd quiets a signalling NaN.
#include "binary32_rounding.h"

namespace tgammaf_tools {

tininess platform_tininess() { return tininess::after_rounding; }
bool platform_widening_quiets_signaling_nan() { return true; }

}  // namespace tgammaf_tools
