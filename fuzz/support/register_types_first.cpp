// Every harness starts like the game: the component types registered before the first input.
#include "app/register_types.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  furrow::RegisterAllTypes();
  return 0;
}
