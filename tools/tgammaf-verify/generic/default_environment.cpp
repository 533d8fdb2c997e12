// The default environment, as <fenv.h> sees it: round to nearest, no trap enabled.
#include <fenv.h>

#include "default_environment.h"

namespace tgammaf_verify {

std::string departures_from_default_environment() {
  std::string what;
  if (fegetround() != FE_TONEAREST) what += "the rounding direction is not to nearest; ";
  if (fegetexcept() != 0) what += "exception traps are enabled; ";
  return what;
}

}  // namespace tgammaf_verify
