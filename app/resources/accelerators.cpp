#include "app/resources/app_resources.h"
#include "platform/ui/input.h"

namespace app {
namespace {

using ui::FALT;
using ui::FCONTROL;
using ui::FSHIFT;
using ui::FVIRTKEY;

}  // namespace

ui::AcceleratorTable MainFrameAccelerators() {
  return {
      // File and Edit
      {FVIRTKEY | FCONTROL, 'N', 57600},
      {FVIRTKEY | FCONTROL, 'O', 57601},
      {FVIRTKEY | FCONTROL, 'S', 57603},
      {FVIRTKEY | FCONTROL, 'Z', 57643},
      {FVIRTKEY | FALT, ui::VK_BACK, 57643},
      {FVIRTKEY | FSHIFT | FCONTROL, 'Z', 57644},
      // Segments
      {FVIRTKEY | FSHIFT | FCONTROL, 'N', 32773},
      {FVIRTKEY | FCONTROL, ui::VK_DOWN, 33122},
      {FVIRTKEY | FCONTROL, ui::VK_UP, 33123},
      {FVIRTKEY, ui::VK_RETURN, 32774},
      {FVIRTKEY, ui::VK_ESCAPE, 32814},
      {FVIRTKEY, ui::VK_DELETE, 57632},
      // Playback
      {FVIRTKEY, ui::VK_SPACE, 32877},
      {FVIRTKEY, ui::VK_NUMPAD0, 32877},
      {FVIRTKEY | FALT, ui::VK_SPACE, 32878},
      // Time navigation
      {FVIRTKEY, ui::VK_HOME, 33110},
      {FVIRTKEY | FSHIFT, ui::VK_HOME, 32874},
      {FVIRTKEY | FCONTROL, ui::VK_LEFT, 32872},
      {FVIRTKEY, ui::VK_PRIOR, 32872},
      {FVIRTKEY | FCONTROL, ui::VK_RIGHT, 32871},
      {FVIRTKEY, ui::VK_NEXT, 32871},
      {FVIRTKEY | FSHIFT, ui::VK_END, 32875},
      {FVIRTKEY, ui::VK_END, 33111},
      {FVIRTKEY, 'I', 33112},
      {FVIRTKEY, 'O', 33113},
      {FVIRTKEY | FCONTROL, 'G', 33119},
      // Work area and segment span
      {FVIRTKEY, 'B', 33117},
      {FVIRTKEY, 'N', 33118},
      {FVIRTKEY | FALT, ui::VK_OEM_4, 33120},
      {FVIRTKEY | FALT, ui::VK_OEM_6, 33121},
      // Trackline time scale
      {FVIRTKEY, ui::VK_ADD, 33114},
      {FVIRTKEY, ui::VK_SUBTRACT, 33115},
      {FVIRTKEY | FCONTROL | FALT, ui::VK_HOME, 33116},
      // Display
      {FVIRTKEY, 'M', 32801},
      // View zoom: the keypad's and the main keyboard's plus and minus alike
      {FVIRTKEY | FCONTROL, ui::VK_ADD, 32863},
      {FVIRTKEY | FCONTROL, ui::VK_OEM_PLUS, 32863},
      {FVIRTKEY | FCONTROL, ui::VK_SUBTRACT, 32864},
      {FVIRTKEY | FCONTROL, ui::VK_OEM_MINUS, 32864},
      {FVIRTKEY | FCONTROL, '0', 32865},
      {FVIRTKEY | FCONTROL | FALT, '0', 32866},
  };
}

ui::AcceleratorTable MaskEditingAccelerators() {
  return {
      {FVIRTKEY, 'B', 32892},
      {FVIRTKEY, 'G', 32894},
      {FVIRTKEY, ui::VK_SPACE, 32886},
  };
}

}  // namespace app
