// The main of the test programs that load the toolkit. The toolkit reads its
// print settings (~/.fltk/fltk.org/printers.prefs) as it loads, from the
// HOME of whoever runs the tests, and writes them back as the process ends
// normally where they hold a value continued on a "+" line; these programs
// end as kavsetup ends, without that.
#include "toolkit_settings.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    kavsetup::endKeepingToolkitFiles(RUN_ALL_TESTS());
}
