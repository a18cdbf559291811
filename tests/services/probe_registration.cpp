#include "services_fixture.h"

namespace furrow::services_test {
namespace {
const TypeRegistration<Probe> registration("ServicesProbe");
}  // namespace
}  // namespace furrow::services_test
