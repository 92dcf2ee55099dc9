// The gauges in Linkage order. Each gauge joins here, in its place, when it is complete:
//   GAUGE(gauge_ASI)
// names the module-level GaugeHeader of that gauge. The complete list has 135 entries for
// 134 gauges: gauge_PITOT stands twice, after GEAR_HANDLE and after STALL_TEST, the same
// header at both places. Hosts may enumerate the list by position, so both entries stay.
GAUGE(gauge_FLOOD_SW)
GAUGE(gauge_ASI)
GAUGE(gauge_MACH)
GAUGE(gauge_VSI)
GAUGE(gauge_ALT)
GAUGE(gauge_ALT10)
GAUGE(gauge_TAS)
GAUGE(gauge_RADALT1)
GAUGE(gauge_ZIRK_ASI)
GAUGE(gauge_DH_WARN)
GAUGE(gauge_BELOW_GS)
GAUGE(gauge_GPWS)
GAUGE(gauge_radartc)
GAUGE(gauge_radar)
