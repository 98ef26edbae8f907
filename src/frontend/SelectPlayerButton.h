#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// One runner button of the sliding row: a tap brings it to the centre mark and chooses its
/// runner.
class SelectPlayerButton : public engine::Component {
  public:
    /// Scene data: the centre mark and the row.
    engine::Ref<engine::GameObject> centerSelect;
    engine::Ref<engine::GameObject> selectContainer;

    /// Slides the row so that this button comes to the centre mark.
    void OnClickRunner();
    /// Puts the row at once where this button stands on the centre mark (the row opens so).
    void CentreAtOnce();
    /// Logs `whichRunner`, keeps it in the local save's choice and makes it the selected runner
    /// (the profile and the new-runner event, as the arrows do).
    void SelectRunner(int whichRunner);
};
