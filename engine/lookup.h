#pragma once
#include "Refrig.h"
