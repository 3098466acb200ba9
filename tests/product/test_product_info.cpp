#include <gtest/gtest.h>

#include "core/product/productinfo.h"

// The settings group and every caption hang on these names; a typo would orphan the user's settings.
TEST(ProductInfo, NamesMatchTheSettingsKey)
{
    EXPECT_EQ(vireloom::ProductInfo::organisation().toStdString(), "Vireloom");
    EXPECT_EQ(vireloom::ProductInfo::application().toStdString(), "Vireloom");
}
