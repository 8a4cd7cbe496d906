<?xml version="1.0" encoding="UTF-8"?>
<Marlow2_preset>
  <filter name="NewFilmType">
    <parameter name="filmTypePresets" value="10" valueType="int"/>
  </filter>
  <filter name="LevelsAndCurvesFilter"/>
  <filter name="OrlenLensVignette"/>
  <group name="general">
    <key name="name" type="string" value="Vintage Camera 1"/>
    <key name="tags" type="string_array">
      <string value="Vintage Camera"/>
    </key>
  </group>
</Marlow2_preset>
