#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

/// The status overlay of the rewarded video ("Canvas_3" with its panel "ShowAlert" and
/// the label tagged "AlertTxt"): one for the whole run, kept across scene loads; a later
/// copy goes at creation.
class AlertConvast3 : public engine::Component {
 public:
  static inline engine::Handle<AlertConvast3> instance;
  void Awake() override;
};
