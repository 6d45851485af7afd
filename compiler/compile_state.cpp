/*
 * Sorts model numbers into families by exact match; an unlisted number fails the first four tests
 * but passes Uses_General_Record.
 */
#include "compiler/compile_state.h"

bool Is_PROFINET_Model(int model) { return One_Of(model, {6, 16, 1006}); }
bool Is_MK64_Model(int model) { return One_Of(model, {14, 15, 17}); }
bool Has_Offset_Map(int model) { return One_Of(model, {4, 5, 10}); }
bool Is_CANopen_Model(int model) { return model == 8 || model == 13; }
bool Uses_General_Record(int model) { return !One_Of(model, {6, 7, 11, 12, 14, 15, 16, 17, 1006}); }
