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
GAUGE(gauge_AUTOPILOT1)
GAUGE(gauge_TAS)
GAUGE(gauge_ALT_SEL)
GAUGE(gauge_RADALT1)
GAUGE(gauge_ZIRK_ASI)
GAUGE(gauge_DH_WARN)
GAUGE(gauge_OVRSPD_WARN)
GAUGE(gauge_ALT_WARN)
GAUGE(gauge_SPOILERS_EXT)
GAUGE(gauge_BELOW_GS)
GAUGE(gauge_TRIM_SOUND)
GAUGE(gauge_ALT_SEL60)
GAUGE(gauge_GPWS)
