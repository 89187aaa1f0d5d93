#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

/// Sets the text of the first label on `go` or under it (inactive ones too).
inline void SetLabelOf(engine::GameObject* go, const std::string& s) {
  if (go)
    if (auto* t = go->GetComponentInChildren<engine::Text>(true)) t->SetText(s);
}
inline void SetLabelOf(const engine::Handle<engine::GameObject>& go, const std::string& s) { SetLabelOf(go.get(), s); }
