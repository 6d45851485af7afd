#include "compiler/pargen_reader.h"

// pargen.xml is read once per compile, by Read_ParGen: a second reading could
// default, refuse or see a changed file where the first did not, and the two
// processors of one converter would then run with different settings while
// the compile reports success. This step only copies what that reading found.
void Read_ParGen_MK64(Compile_State& state) {
    using namespace mk64_layout;
    // Without pargen.xml the record keeps its initial values.
    if (!state.PROFINET) return;
    const PROFINET_Settings& settings = *state.PROFINET;
    Device_Record& record = state.MK64_Record;
    // The master address, PROFIBUS baud rate, sync and freeze flags are Read_ParGen's already.
    record.put_ip(IP_Address, settings.ip);
    record.put_ip(Subnet_Mask, settings.mask);
    record.put_ip(Gateway, settings.gateway);
    record.put_u16(Data_Port, 10001);
    record.put_u16(Second_Data_Port, 10001);
    record.put_text(Station_Name, Station_Name_Size, settings.station_name);
    record.put_u32(PROFINET_Flags, settings.diagnostics);
}
