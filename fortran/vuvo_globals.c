/* The exported variables of the library, read and written from Fortran through functions: a bind(C)
   module variable would be a second definition of the symbol in the host, shadowing the library's. */
#include "vuvO1233di.h"

void vuvoSetBilinear(int bilinear) { Use_bilinear = bilinear != 0; }
int vuvoBilinear(void) { return Use_bilinear ? 1 : 0; }
void vuvoSetAccurate(int accurate) { Use_accurate = accurate != 0; }
int vuvoAccurate(void) { return Use_accurate ? 1 : 0; }
vuv_refrigerant_handle vuvoGlobalInstance(void) { return pgRefrigerant; }
vuv_unit_handle vuvoGlobalUnitInstance(void) { return unitRefrigerant; }
