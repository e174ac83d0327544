#include "status.h"

namespace RefrigerantProperties {
namespace iteration {
int GetErrorCode(int first, int second) { return first != 0 ? first : second; }
} // namespace iteration
} // namespace RefrigerantProperties
