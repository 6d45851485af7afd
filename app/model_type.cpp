/*
 * Holds the model number in a file-local variable initialised from a build-time macro.
 */
#include "app/model_type.h"

namespace {
int current_model = TESSIRO_MODEL_TYPE;
}

int Model_Type() { return current_model; }
void Set_Model_Type_For_Test(int model_type) { current_model = model_type; }
