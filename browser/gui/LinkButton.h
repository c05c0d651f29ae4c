// The numbered button of a page link: its hot character and a bar at the
// left, the rest of the label centred. Labels are built as "~%d~ %s".
#pragma once
#include <memory>

#include "gui/PushButton.h"

namespace sylvanto {

class LinkButton : public PushButton {
  public:
    // Null when memory runs out; the arguments are those of PushButton.
    static std::unique_ptr<LinkButton> Create(int x1, int y1, int x2, int y2, const char* label,
                                              int faceColour, int colourA, int colourB,
                                              int textColour, int hotColour, int texture);
    void Draw(bool pressed) override;

  private:
    using PushButton::PushButton;
};

}  // namespace sylvanto
