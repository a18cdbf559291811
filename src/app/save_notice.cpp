/*
 * Hands back the store's save problem when it differs from the last one seen, forgetting it once
 * cleared.
 */
#include "app/save_notice.h"

#include "engine/storage/prefs.h"

namespace furrow {

std::optional<std::string> SaveNotice::Check(const PrefsStore& store) {
  const std::string& problem = store.saveProblem();
  if (problem == told_) return std::nullopt;
  told_ = problem;
  if (problem.empty()) return std::nullopt;
  return problem;
}

}  // namespace furrow
