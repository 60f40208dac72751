#include "baking/newItemComes.h"

namespace bakery {

std::int32_t newItemComes::i = 0;

BAKERY_CLASS(newItemComes)

}  // namespace bakery
