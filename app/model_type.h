#pragma once

// The converter model this build serves (0 to 17, or 1006). It is fixed when
// the program is built; tests set it so that one test binary covers every model.
int Model_Type();
void Set_Model_Type_For_Test(int model_type);

// The models with a DeviceNet side (5 and 10).
constexpr bool Is_DeviceNet_Model(int model_type) { return model_type == 5 || model_type == 10; }
