/* The instance tables of one form of the row sweeps; included at the end of the file
 * of that form, after its `floatRow` and `floatRowTwo` workers, with
 * LWAVE_FLOAT_ROWS_FORM set to ANSIC or SSE2. */
#define LWAVE_FLOAT_ROW(ID)                                                            \
    static void floatRow_##ID(const float* in, float* out, int count, ptrdiff_t tap) { \
        floatRow(lwave_KernelID_##ID, in, out, count, tap);                            \
    }
LWAVE_FLOAT_ROW(Haar_F_L)
LWAVE_FLOAT_ROW(Haar_F_H)
LWAVE_FLOAT_ROW(Haar_B_L)
LWAVE_FLOAT_ROW(Haar_B_H)
LWAVE_FLOAT_ROW(Isotropic3_F_L)
LWAVE_FLOAT_ROW(Isotropic3_F_H)
#undef LWAVE_FLOAT_ROW

#define LWAVE_FLOAT_ROW_TWO(PAIR)                                                       \
    static void floatRowTwo_##PAIR(const float* in, float* low, float* high, int count, \
                                   ptrdiff_t tap) {                                     \
        floatRowTwo(lwave_KernelPair_##PAIR, in, low, high, count, tap);                \
    }
LWAVE_FLOAT_ROW_TWO(Haar_F)
LWAVE_FLOAT_ROW_TWO(Isotropic3_F)
#undef LWAVE_FLOAT_ROW_TWO

#define LWAVE_FORM_TABLE(NAME, FORM) LWAVE_FORM_TABLE_(NAME, FORM)
#define LWAVE_FORM_TABLE_(NAME, FORM) NAME##_##FORM

const lwave_FloatRowFn LWAVE_FORM_TABLE(lwave_floatRows,
                                        LWAVE_FLOAT_ROWS_FORM)[lwave_KernelIDCount] = {
    floatRow_Haar_F_L,
    floatRow_Haar_F_H,
    floatRow_Haar_B_L,
    floatRow_Haar_B_H,
    floatRow_Isotropic3_F_L,
    floatRow_Isotropic3_F_H,
    NULL,
    NULL};

const lwave_FloatRowTwoFn LWAVE_FORM_TABLE(lwave_floatRowsTwo,
                                           LWAVE_FLOAT_ROWS_FORM)[lwave_KernelPairCount] = {
    floatRowTwo_Haar_F, NULL, floatRowTwo_Isotropic3_F, NULL};

#undef LWAVE_FORM_TABLE
#undef LWAVE_FORM_TABLE_
