#include "resources/resource_tables.h"

#include "platform/base/window_constants.h"
#include "resources/ids.h"

using namespace ids;

namespace {

using Key = TAcceleratorEntry;

// Ctrl+O and Ctrl+S arrive as the control characters the keyboard produces.
constexpr int kCtrlO = 'O' - '@';
constexpr int kCtrlS = 'S' - '@';

constexpr TAcceleratorEntry kMainKeys[] = {
    {Key::Virtual | Key::Shift, VK_DELETE, CM_EDITCUT},
    {Key::Virtual | Key::Control, VK_INSERT, CM_EDITCOPY},
    {Key::Virtual | Key::Shift, VK_INSERT, CM_EDITPASTE},
    {Key::Virtual | Key::Control, VK_DELETE, CM_EDITCLEAR},
    {Key::Virtual | Key::Alt, VK_BACK, CM_EDITUNDO},
    {Key::Virtual, VK_F3, CM_EDITFINDNEXT},
    {0, kCtrlO, CM_FILEOPEN},
    {0, kCtrlS, CM_FILESAVE},
};

constexpr TAcceleratorTable kTables[] = {
    {IDA_MAIN, IDA_MAIN_NAME, kMainKeys},
};

}  // namespace

std::span<const TAcceleratorTable> AcceleratorTables() { return kTables; }
