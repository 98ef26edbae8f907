/*
 * Looks the widget up on each call; no pointer is kept.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Widget.h"

namespace engine {

Widget* Graphic::widget() const {
    return GetComponent<Widget>();
}

}  // namespace engine
