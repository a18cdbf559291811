/*
 * Throws AnalyticsError with the message given at construction for each event, whatever the event
 * holds.
 */
#include "platform/analytics/failing_analytics_sink.h"

#include <utility>

namespace furrow {

FailingAnalyticsSink::FailingAnalyticsSink(std::string message) : message_(std::move(message)) {}

void FailingAnalyticsSink::Send(const AnalyticsEvent&) { throw AnalyticsError(message_); }

}  // namespace furrow
