#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

/// The pointer beside a prize wheel: a 2D trigger volume that notes the name of every segment
/// passing under it, so the segment under it when the wheel stops is the prize.
class SpinnerPointer : public engine::Component {
  public:
    /// The name of the last segment that came under the pointer.
    std::string selectedReward;
    /// Scene data: the reward panel's text ("You won Feather").
    engine::Ref<engine::Text> rewardText;
    /// Scene data: the wheel whose segments pass under the pointer.
    engine::Ref<engine::GameObject> wheel;

    /// Notes the segment whose volume came under the pointer.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// The name of the segment last noted.
    const std::string& GetReward() const { return selectedReward; }
    /// Notes the segment under the pointer now. A wheel comes to rest between two physics steps,
    /// and a fast frame rate can carry a segment past the pointer between steps, so the wheel
    /// asks once it stands still.
    void NoteSegmentUnder();

  private:
    void Note(const std::string& segmentName);
};
