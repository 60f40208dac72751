/*
 * Checks a screenshot's name by handing it to the data folder's own rule for written names.
 */
#include "screenshot_name.h"

#include "platform/storage/data_folder.h"

namespace bakery {

std::optional<std::string> screenshot_name_problem(const std::string& name) {
    return DataFolder::written_name_problem(name, "screenshot");
}

}  // namespace bakery
