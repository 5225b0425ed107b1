#include "calc/sensor_choice.h"

#include "model/pick_lists.h"
#include "model/sensor_config.h"

namespace {

// The sel of a component, or -1 when it has no list or sel is past its end.
int choice(int component) {
    const SensorComponent& c = sensor_config_table[component];
    if (!c.list || c.sel >= list_count(c.list)) return -1;
    return c.sel;
}

} // namespace

SensorModel sensor_model() {
    int m = choice(0);
    return m < 0 || m > QF02 ? QA01 : static_cast<SensorModel>(m);
}

bool is_hot_tap(SensorModel model) { return model >= QH01 && model <= QH04; }

int valve_or_flange_choice() {
    SensorModel m = sensor_model();
    if (m <= QA03) return -1;
    return choice(4);
}

bool regular_head() {
    int h = choice(3);
    return h >= 0 && sensor_config_table[3].list[h][0] == 'R';
}
