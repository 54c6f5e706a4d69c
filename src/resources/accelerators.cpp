#include "resources/resource_tables.h"

#include "platform/base/window_constants.h"
#include "resources/ids.h"

using namespace ids;

namespace {

using Key = TAcceleratorEntry;

// Ctrl+O, Ctrl+S, Ctrl+Z, Ctrl+Y and Ctrl+F arrive as the control
// characters the keyboard produces.
constexpr int kCtrlO = 'O' - '@';
constexpr int kCtrlS = 'S' - '@';
constexpr int kCtrlZ = 'Z' - '@';
constexpr int kCtrlY = 'Y' - '@';
constexpr int kCtrlF = 'F' - '@';
// The virtual keys of Page Up and Page Down.
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;

constexpr TAcceleratorEntry kMainKeys[] = {
    {Key::Virtual | Key::Shift, VK_DELETE, CM_EDITCUT},
    {Key::Virtual | Key::Control, VK_INSERT, CM_EDITCOPY},
    {Key::Virtual | Key::Shift, VK_INSERT, CM_EDITPASTE},
    {Key::Virtual | Key::Control, VK_DELETE, CM_EDITCLEAR},
    {Key::Virtual | Key::Alt, VK_BACK, CM_EDITUNDO},
    {Key::Virtual, VK_F3, CM_EDITFINDNEXT},
    {0, kCtrlO, CM_FILEOPEN},
    {0, kCtrlS, CM_FILESAVE},
    // Before Ctrl+Z, whose character Shift does not change.
    {Key::Virtual | Key::Control | Key::Shift, 'Z', CM_EDITREDO},
    {0, kCtrlZ, CM_EDITUNDO},
    {0, kCtrlY, CM_EDITREDO},
    {0, kCtrlF, CM_EDITFIND},
    {Key::Virtual | Key::Control, kPageDown, CM_PAGE_NEXT},
    {Key::Virtual | Key::Control, kPageUp, CM_PAGE_PREVIOUS},
};

constexpr TAcceleratorTable kTables[] = {
    {IDA_MAIN, IDA_MAIN_NAME, kMainKeys},
};

}  // namespace

std::span<const TAcceleratorTable> AcceleratorTables() { return kTables; }
