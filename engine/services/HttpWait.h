#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "engine/services/HttpRequest.h"

namespace engine {

/// In a routine: `co_await WaitForRequest(request);` resumes in the first routine phase
/// after the request's answer (or error) has been delivered on the main thread.
inline auto WaitForRequest(std::shared_ptr<HttpRequest> request) {
  return WaitUntil([request] { return !request || request->Done() || request->Cancelled(); });
}

}  // namespace engine
