/*
 * Emits the interface constructor and merges status codes.
 */
#include "RefrigerantInterface.h"
#include "status.h"

namespace RefrigerantProperties {

RefrigerantInterface::RefrigerantInterface() = default;

namespace iteration {
// A nonzero first wins: (2, 3) gives 2, (0, 3) gives 3.
int GetErrorCode(int first, int second) { return first != 0 ? first : second; }
} // namespace iteration
} // namespace RefrigerantProperties
