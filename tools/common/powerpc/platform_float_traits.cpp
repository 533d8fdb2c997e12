// PowerPC: tininess is detected before rounding; a single is held in a register in
// double format, so widening a signalling NaN neither quiets it nor raises invalid.
#include "binary32_rounding.h"

namespace tgammaf_tools {

tininess platform_tininess() { return tininess::before_rounding; }
bool platform_widening_quiets_signaling_nan() { return false; }

}  // namespace tgammaf_tools
