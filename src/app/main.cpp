#include <iostream>

#include "engine/world.h"

int main() {
  furrow::World world;
  std::cout << "furrow\n";
  return 0;
}
