#pragma once
// What behaviours use of the user interface. Every UI object's transform().position() is in screen
// pixels (origin bottom-left); a canvas stands at the screen centre and scales its children from
// 1920x1080 reference pixels, in which rectangles, font sizes and the joystick's range are given.
//
//   gameObject().get<Text>()->setText("03:");                 // re-rendered only on a change
//   button->get()->interactable = ready;                      // a Ref<Button> field
//   float h = handle->transform().position().x;               // joystick handle, pixels
//   float j = joystick->transform().position().x;             // joystick centre, pixels
//   float c = canvas->transform().position().x;               // screen width ÷ 2, pixels
//   dropdown->setValue(index); dropdown->addOptions(texts); dropdown->refreshShownValue();
//
// Setting a value from code (setValue, setIsOn) never calls onValueChanged; only the player's touch
// and the script helpers (click, choose, drag, tap, hold) act as the player and call handlers.
#include "platform/ui/button.h"      // Button: onClick, interactable, keys, pressed(), click()
#include "platform/ui/canvas.h"      // Canvas: sortOrder, referenceResolution, matchWidthOrHeight
#include "platform/ui/dropdown.h"    // Dropdown: options, value(), onValueChanged(int), choose()
#include "platform/ui/grid_layout.h" // GridLayout: lines up a container's children in cells
#include "platform/ui/image.h"       // Image: sprite, color, raycastTarget
#include "platform/ui/joystick.h"    // Joystick: background, handle, handleRange, hold(), release()
#include "platform/ui/rect_transform.h"  // RectTransform: anchors, pivot, position, size; screenRect()
#include "platform/ui/slider.h"      // Slider: minValue, maxValue, value(), onValueChanged(float)
#include "platform/ui/text.h"        // Text: text(), setText(), color(), setColor(), fontSize
#include "platform/ui/toggle.h"      // Toggle: isOn(), setIsOn(), onValueChanged(bool), tap()
#include "platform/ui/ui_system.h"   // UiSystem: layout, hit-testing, click(Button&)
