#include <gtest/gtest.h>

#include "page_fixture.h"
#include "pages/app_table_page.h"
#include "pages/control_layout.h"
#include "platform/controls/list_box.h"
#include "resources/ids.h"

namespace {

using namespace pages_test;

class AppTablePageTest : public PageTest {
 protected:
  vmOpenActionDlg& Page() const { return *Client().appTablePage; }
};


}  // namespace
