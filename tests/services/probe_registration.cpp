/*
 * Registers Probe so that scene text can name it as "ServicesProbe".
 */
#include "services_fixture.h"

namespace furrow::services_test {
namespace {
const TypeInfo& registration = RegisterType<Probe>("ServicesProbe");
}  // namespace
}  // namespace furrow::services_test
