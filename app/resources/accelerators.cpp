#include "app/command_ids.h"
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
      {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
      {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
      {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
      {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
      {FVIRTKEY | FALT, ui::VK_BACK, ID_EDIT_UNDO},
      {FVIRTKEY | FSHIFT | FCONTROL, 'Z', ID_EDIT_REDO},
      // Segments
      {FVIRTKEY | FSHIFT | FCONTROL, 'N', ID_NEW_SEGMENT},
      {FVIRTKEY | FCONTROL, ui::VK_DOWN, ID_ACTIVATE_BELOW},
      {FVIRTKEY | FCONTROL, ui::VK_UP, ID_ACTIVATE_ABOVE},
      {FVIRTKEY, ui::VK_RETURN, ID_PROCESS},
      {FVIRTKEY, ui::VK_ESCAPE, ID_CANCEL},
      {FVIRTKEY, ui::VK_DELETE, ID_EDIT_CLEAR},
      // Playback
      {FVIRTKEY, ui::VK_SPACE, ID_PLAY_OR_PAUSE},
      {FVIRTKEY, ui::VK_NUMPAD0, ID_PLAY_OR_PAUSE},
      {FVIRTKEY | FALT, ui::VK_SPACE, ID_PLAY_BACKWARD_OR_PAUSE},
      // Time navigation
      {FVIRTKEY, ui::VK_HOME, ID_FIRST_FRAME},
      {FVIRTKEY | FSHIFT, ui::VK_HOME, ID_WORK_AREA_START},
      {FVIRTKEY | FCONTROL, ui::VK_LEFT, ID_PREVIOUS_FRAME},
      {FVIRTKEY, ui::VK_PRIOR, ID_PREVIOUS_FRAME},
      {FVIRTKEY | FCONTROL, ui::VK_RIGHT, ID_NEXT_FRAME},
      {FVIRTKEY, ui::VK_NEXT, ID_NEXT_FRAME},
      {FVIRTKEY | FSHIFT, ui::VK_END, ID_WORK_AREA_END},
      {FVIRTKEY, ui::VK_END, ID_LAST_FRAME},
      {FVIRTKEY, 'I', ID_SEGMENT_BACK_END},
      {FVIRTKEY, 'O', ID_SEGMENT_FRONT_END},
      {FVIRTKEY | FCONTROL, 'G', ID_GO_TO_FRAME},
      // Work area and segment span
      {FVIRTKEY, 'B', ID_BEGIN_WORK_AREA},
      {FVIRTKEY, 'N', ID_END_WORK_AREA},
      {FVIRTKEY | FALT, ui::VK_OEM_4, ID_SET_SEGMENT_BACK},
      {FVIRTKEY | FALT, ui::VK_OEM_6, ID_SET_SEGMENT_FRONT},
      // Trackline time scale
      {FVIRTKEY, ui::VK_ADD, ID_TRACKLINE_ZOOM_IN},
      {FVIRTKEY, ui::VK_SUBTRACT, ID_TRACKLINE_ZOOM_OUT},
      {FVIRTKEY | FCONTROL | FALT, ui::VK_HOME, ID_TRACKLINE_FIT},
      // Display
      {FVIRTKEY, 'M', ID_DISPLAY_EDIT_MASK},
      // View zoom: the keypad's and the main keyboard's plus and minus alike, the plus also
      // with the Shift that a US keyboard needs for it; the keypad's star fits
      {FVIRTKEY | FCONTROL, ui::VK_ADD, ID_VIEW_ZOOMIN},
      {FVIRTKEY | FCONTROL, ui::VK_OEM_PLUS, ID_VIEW_ZOOMIN},
      {FVIRTKEY | FCONTROL | FSHIFT, ui::VK_OEM_PLUS, ID_VIEW_ZOOMIN},
      {FVIRTKEY | FCONTROL, ui::VK_MULTIPLY, ID_VIEW_FITONSCREEN},
      {FVIRTKEY | FCONTROL, ui::VK_SUBTRACT, ID_VIEW_ZOOMOUT},
      {FVIRTKEY | FCONTROL, ui::VK_OEM_MINUS, ID_VIEW_ZOOMOUT},
      {FVIRTKEY | FCONTROL, '0', ID_VIEW_FITONSCREEN},
      {FVIRTKEY | FCONTROL | FALT, '0', ID_VIEW_ACTUALPIXELS},
  };
}

ui::AcceleratorTable MaskEditingAccelerators() {
  return {
      {FVIRTKEY, 'B', ID_TOOL_BRUSH},
      {FVIRTKEY, 'G', ID_TOOL_FILL},
      {FVIRTKEY, ui::VK_SPACE, ID_TOOL_HAND},
  };
}

}  // namespace app
