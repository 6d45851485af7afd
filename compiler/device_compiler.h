#pragma once

#include <functional>
#include <optional>
#include <string>

#include "compiler/compile_driver.h"
#include "compiler/compile_state.h"

// Where the table images of models 7, 8, 13, 14, 15 and 17 join the compile.
// `prepare` runs before pargen.xml is read (the CANopen table counts go into
// General_Record), `build` after the record addresses are set; `build` fills
// state.tables and sets state.tables_built. Until a model's tables are built
// here, bank2.bin of that model is not written.
struct Table_Images {
    std::function<void(Compile_State&)> prepare;
    std::function<void(Compile_State&)> build;
};

// The table images of the project's compile (compiler/table_images.cpp).
Table_Images Default_Table_Images();

// The compiler behind Update Device. Each compile rebuilds its whole state from
// the saved project files; only the images of a compile that ended without an
// error are ever saved.
class Device_Compiler final : public Device_Image_Compiler {
public:
    // The open project (workspace Project_Dir) and the built model, looked up at each compile.
    Device_Compiler() = default;
    // A fixed project folder and model, as the tests use.
    Device_Compiler(std::string project_dir, int model) : fixed_{{std::move(project_dir), model}} {}

    platform::Status Create_Bank() override;
    platform::Status Create_Bank_CAN() override;
    platform::Status Create_Bank_MK64() override;
    platform::Status Save_Bank_Files() override;
    platform::Status Save_Bank_Files_MK64() override;

    void set_table_images(Table_Images tables) { tables_ = std::move(tables); }
    const Compile_State& state() const { return state_; }

private:
    void start_compile();
    void build_bank();
    platform::Status run(const std::function<void()>& step);

    struct Target {
        std::string project_dir;
        int model;
    };
    std::optional<Target> fixed_;
    Table_Images tables_ = Default_Table_Images();
    Compile_State state_;
};
