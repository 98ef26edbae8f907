#pragma once

#include "engine/Engine.h"

namespace uikit {

/// Lets a finger (or the mouse) drag a column of rows up and down inside the rect of the list's
/// parent, the viewport. The list object stretches over the viewport and its rows hang from its
/// top; rows that are not wholly inside the viewport are hidden, so none is drawn over what lies
/// around the list.
class ScrollList : public engine::Component {
  public:
    /// How far the list is dragged up from its first row, in canvas units.
    float scrollOffset() const { return offset; }
    /// Drags the list by `units` (upwards positive), kept between the first and the last row.
    void ScrollBy(float units);

    void LateUpdate() override;

  private:
    void Layout();
    float offset = 0.0f;
};

}  // namespace uikit
